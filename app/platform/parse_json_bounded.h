#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace zemlora::platform {

// Deeper than any document the program reads or writes, and far below what would exhaust the
// stack of the recursive operations on a JSON value (copy, compare, dump).
inline constexpr int kMaxJsonDepth = 64;

namespace detail {

// Builds the value like the library's own parser, but stops at the first array or object that
// would open deeper than the limit, so a hostile document never becomes a deep value at all.
template <class Json>
class BoundedJsonSax {
public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  BoundedJsonSax(Json& result, int maxDepth) : _dom(result, /*allow_exceptions=*/false), _maxDepth(maxDepth) {}

  bool null() { return _dom.null(); }
  bool boolean(bool value) { return _dom.boolean(value); }
  bool number_integer(number_integer_t value) { return _dom.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) { return _dom.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) { return _dom.number_float(value, text); }
  bool string(string_t& value) { return _dom.string(value); }
  bool binary(binary_t& value) { return _dom.binary(value); }
  bool key(string_t& value) { return _dom.key(value); }
  bool start_object(std::size_t size) { return ++_depth <= _maxDepth && _dom.start_object(size); }
  bool end_object() {
    --_depth;
    return _dom.end_object();
  }
  bool start_array(std::size_t size) { return ++_depth <= _maxDepth && _dom.start_array(size); }
  bool end_array() {
    --_depth;
    return _dom.end_array();
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
    return _dom.parse_error(position, token, error);
  }

private:
  nlohmann::detail::json_sax_dom_parser<Json> _dom;
  int _maxDepth;
  int _depth = 0;
};

}  // namespace detail

// Parses JSON read from disk or from a host. Text that is not JSON, and a document whose arrays and
// objects nest deeper than `maxDepth`, give a discarded value (`is_discarded()`), never an exception.
template <class Json = nlohmann::ordered_json>
Json parseJsonBounded(std::string_view text, int maxDepth = kMaxJsonDepth) {
  Json result;
  detail::BoundedJsonSax<Json> sax(result, maxDepth);
  if (!Json::sax_parse(text.data(), text.data() + text.size(), &sax, nlohmann::json::input_format_t::json,
                       /*strict=*/true))
    return Json(Json::value_t::discarded);
  return result;
}

template <class Json = nlohmann::ordered_json>
Json parseJsonBounded(const QByteArray& text, int maxDepth = kMaxJsonDepth) {
  return parseJsonBounded<Json>(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), maxDepth);
}

}  // namespace zemlora::platform
