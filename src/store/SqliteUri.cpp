#include "store/SqliteUri.h"

namespace quorvex {

namespace {

bool StaysLiteral(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string SqliteFileUri(const std::filesystem::path& file, std::string_view mode) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The empty authority ("file://" + "/...") keeps a path that starts with two separators
    // from being read as a host name.
    std::string uri = "file://";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (StaysLiteral(c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0x0F];
        }
    }
    uri += "?mode=";
    uri += mode;
    return uri;
}

}  // namespace quorvex
