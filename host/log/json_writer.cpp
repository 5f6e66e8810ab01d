/*
 * Appends JSON piece by piece to one string. Values and keys go through Separate first, which
 * settles the comma from a stack that Open pushes and Close pops.
 */
#include "host/log/json_writer.h"

namespace host {

void JsonWriter::Separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (first_.empty()) return;
  // For [1,2] the first Int finds 1 and writes no comma, the second finds 0 and writes one.
  if (first_.back() == 0) out_ += ',';
  first_.back() = 0;
}

JsonWriter& JsonWriter::Open(char c) {
  Separate();
  out_ += c;
  first_ += '\1';
  return *this;
}

JsonWriter& JsonWriter::Close(char c) {
  out_ += c;
  if (!first_.empty()) first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  String(key);
  out_ += ':';
  // Set after String, whose own Separate would use the flag up on the key.
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::Int(long long v) {
  Separate();
  out_ += std::to_string(v);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool v) {
  Separate();
  out_ += v ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  out_ += "null";
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  Separate();
  static constexpr char kHex[] = "0123456789abcdef";
  out_ += '"';
  for (const char ch : utf8) {
    // Where char is signed, UTF-8 bytes would be negative and pass for control characters below.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\b': out_ += "\\b"; break;
      case '\f': out_ += "\\f"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (c < 0x20) {
          out_ += "\\u00";
          out_ += kHex[c >> 4];
          out_ += kHex[c & 0xF];
        } else {
          out_ += ch;  // UTF-8 passes as it is
        }
    }
  }
  out_ += '"';
  return *this;
}

}  // namespace host
