#pragma once
// What a data loader hands back: the value, or a message that names the file, the line and
// column, and what is wrong. Loaders never throw to the game.

#include <optional>
#include <string>
#include <utility>

namespace mf {

template <class T>
class DataResult {
 public:
  static DataResult success(T value) { return DataResult(std::move(value), {}); }
  static DataResult failure(std::string error) { return DataResult(std::nullopt, std::move(error)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const { return *value_; }
  T& value() { return *value_; }
  const T* operator->() const { return &*value_; }
  // "file:line:column: what is wrong"; empty on success.
  const std::string& error() const { return error_; }

 private:
  DataResult(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

}  // namespace mf
