#include "runtime/services/JsonText.h"

#include <cstdint>
#include <limits>

namespace zembra {

namespace {

using nlohmann::json;

// The library's own tree builder, with a depth count in front: returning false from a start
// event stops the (non-recursive) parser at once.
class LimitedBuilder {
public:
    LimitedBuilder(json& root, const JsonText::Options& options) : dom_(root, false), options_(options) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) {
        if (options_.signedIntegers && v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return dom_.number_integer(static_cast<json::number_integer_t>(v));
        return dom_.number_unsigned(v);
    }
    bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
    bool key(json::string_t& k) { return dom_.key(k); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const std::string& error() const { return error_; }

private:
    bool enter() {
        if (++depth_ > options_.maxDepth) {
            tooDeep_ = true;
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    const JsonText::Options& options_;
    std::size_t depth_ = 0;
    bool tooDeep_ = false;
    std::string error_;
};

}  // namespace

JsonText::Parsed JsonText::parse(std::string_view text, const Options& options) {
    Parsed out;
    json root;
    LimitedBuilder builder(root, options);
    const bool ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true);
    if (ok) {
        out.ok = true;
        out.value = std::move(root);
        return out;
    }
    out.tooDeep = builder.tooDeep();
    out.error = out.tooDeep ? "nested deeper than " + std::to_string(options.maxDepth) + " levels"
                            : (builder.error().empty() ? std::string("not JSON") : builder.error());
    return out;
}

}  // namespace zembra
