// One high score as the table keeps it and the panels show it; here, a name made safe to
// show and to keep on one line of the table.
#include "scoreEntry.h"

std::string scoreEntry::cleanName(const std::string& name) {
    std::string clean;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            clean += ' ';
        else if (u > 0x7f)
            clean += '?';
        else
            clean += c;
    }
    std::string::size_type first = clean.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
    if (clean.size() > nameLength) clean.resize(nameLength);
    std::string::size_type last = clean.find_last_not_of(' ');
    clean.resize(last + 1);
    return clean;
}
