// JSON written straight into a string: the event lines and the page's
// answers need whole numbers, truth values, null, UTF-8 texts and arrays and
// objects of these, written compactly with the keys in the order given.
// (A general JSON library was a fifth of the browser module for this.)
#pragma once

#include <string>
#include <string_view>

namespace host {

class JsonWriter {
 public:
  JsonWriter& Key(std::string_view key);
  JsonWriter& Int(long long v);
  JsonWriter& Bool(bool v);
  JsonWriter& Null();
  JsonWriter& String(std::string_view utf8);
  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }

  const std::string& Text() const { return out_; }

 private:
  JsonWriter& Open(char c);
  JsonWriter& Close(char c);
  // A comma before every value or key but the first of its object or array;
  // none before the value that follows a key.
  void Separate();

  std::string out_;
  std::string first_;  // for each open object or array: 1 while it is empty
  bool afterKey_ = false;
};

}  // namespace host
