// Clip times: read as typed, said as a clock shows them.
#include "clipTimes.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

bool clipTimes::parse(const std::string& text, long long& updates, std::string& error) {
    auto refuse = [&] {
        error = "expects a game time as seconds (90, 12.5) or minutes:seconds (1:30, 1:02:03), got '" + text + "'";
        return false;
    };
    // Up to three whole fields split by ':', the last of which may have a fraction.
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ':') {
            fields.emplace_back();
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            fields.back() += c;
        } else {
            return refuse();
        }
    }
    if (fields.size() > 3) return refuse();
    double seconds = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        bool last = i + 1 == fields.size();
        std::size_t dot = field.find('.');
        if (field.empty() || field.size() > 9 || (dot != std::string::npos && (!last || dot == 0 ||
                                                                               field.find('.', dot + 1) != std::string::npos)))
            return refuse();
        double value = std::stod(field);
        // After the first field, minutes and seconds stay under 60, as a clock has them.
        if (i > 0 && (value >= 60 || field.size() < 2)) return refuse();
        seconds = seconds * 60 + value;
    }
    updates = static_cast<long long>(std::llround(seconds * 60));
    return true;
}

std::string clipTimes::said(long long updates) {
    long long seconds = updates / 60;
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}
