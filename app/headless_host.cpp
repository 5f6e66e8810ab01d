// The headless host, in every build.
#include "app/hosts.h"
#include "backends/headless/runner.h"

namespace app {

int RunHeadless(const host::RunOptions& options, std::ostream& err, std::istream& in) {
  return headless::Run(options, err, in);
}

}  // namespace app
