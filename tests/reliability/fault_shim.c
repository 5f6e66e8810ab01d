/* Faults for the score file of the real program, loaded with LD_PRELOAD.
 * MINIBANA_FAULT names one fault:
 *   rename-fails   the replacing rename fails (EIO)
 *   rename-crash   the process is killed at the replacing rename, as a crash
 *                  or a power cut between writing and replacing would stop it
 *   fsync-fails    flushing the new file to disk fails (EIO)
 *   write-enospc   every write to a file (not to the standard streams)
 *                  fails with a full disk (ENOSPC) after its first byte
 * Anything else, or no MINIBANA_FAULT, changes nothing. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int Fault(const char* name) {
  const char* f = getenv("MINIBANA_FAULT");
  return f && strcmp(f, name) == 0;
}

int rename(const char* from, const char* to) {
  if (Fault("rename-fails")) {
    errno = EIO;
    return -1;
  }
  if (Fault("rename-crash")) kill(getpid(), SIGKILL);
  int (*real)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  return real(from, to);
}

int fsync(int fd) {
  if (Fault("fsync-fails")) {
    errno = EIO;
    return -1;
  }
  int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  return real(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
  ssize_t (*real)(int, const void*, size_t) = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  struct stat st;
  if (fd > 2 && Fault("write-enospc") && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    /* The disk fills up: one byte still goes, then no more. */
    if (st.st_size == 0 && size > 0) return real(fd, data, 1);
    errno = ENOSPC;
    return -1;
  }
  return real(fd, data, size);
}
