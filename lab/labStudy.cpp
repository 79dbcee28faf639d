// study.txt and games.csv of a lab study: written and read back line by line.
#include "labStudy.h"

#include <cstdio>
#include <cstdlib>

#include "mathsFingerprint.h"
#include "wholeNumber.h"

namespace {

const char* const firstLine = "korvath-lab study";

// A field of a CSV row as spreadsheets read it: quoted when it holds a comma or a quote.
std::string csvField(const std::string& text) {
    // Text without either character goes out unchanged. Otherwise inner quotes are doubled: a,"b
    // becomes "a,""b".
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// A newline ends a line and does not start another: "a\nb\n" gives two lines. A blank line counts,
// so a stray one at the end of study.txt is refused.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// "NAME VALUE" with VALUE a whole number in [low, high].
bool numberAfter(const std::string& line, const std::string& name, long long low, long long high, long long& value) {
    // The comparison includes the space, so "games5" is not taken for "games". It also guarantees
    // that the line is long enough for the substr after it.
    return line.compare(0, name.size() + 1, name + " ") == 0 && wholeNumber::read(line.substr(name.size() + 1), low, high, value);
}

}  // namespace

std::vector<std::string> labStudy::studyLines() const {
    std::vector<std::string> lines = {firstLine, "bot " + bot, "first seed " + std::to_string(seed),
                                      "games " + std::to_string(games), "update limit " + std::to_string(limitUpdates),
                                      "maths " + maths};
    for (const auto& option : options) lines.push_back("option " + option.first + "=" + option.second);
    // The number of shards is part of the study's identity: shares cut by 4 and by 5 do not fit
    // together. The shard's own number is left to text().
    lines.push_back("shards " + std::to_string(shards));
    return lines;
}

std::string labStudy::text() const {
    std::string out;
    for (const std::string& line : studyLines()) out += line + "\n";
    out += "shard " + std::to_string(shard) + "\n";
    out += "best game " + std::to_string(best) + "\n";
    out += "worst game " + std::to_string(worst) + "\n";
    out += "missing games";
    // With nothing lost the line is just "missing games", which read accepts.
    for (int game : missing) out += " " + std::to_string(game);
    return out + "\n";
}

// Takes the lines in exactly the order text() writes them. Members are set as each line passes, so
// after a false return the object is partly overwritten.
bool labStudy::read(const std::string& text, std::string& error) {
    std::vector<std::string> lines = linesOf(text);
    size_t at = 0;
    auto next = [&]() { return at < lines.size() ? lines[at++] : (++at, std::string()); };
    auto refuse = [&](const std::string& what) {
        error = "line " + std::to_string(at) + " is not " + what;
        return false;
    };
    long long n = 0;
    if (next() != firstLine) return refuse("'" + std::string(firstLine) + "'");
    std::string line = next();
    if (line.compare(0, 4, "bot ") != 0 || line.size() == 4) return refuse("the bot");
    bot = line.substr(4);
    if (!numberAfter(next(), "first seed", 0, 4294967295LL, n)) return refuse("the first seed");
    seed = static_cast<unsigned>(n);
    if (!numberAfter(next(), "games", 1, 1000000, n)) return refuse("the number of games");
    games = static_cast<int>(n);
    if (!numberAfter(next(), "update limit", 1, 1000000000000LL, n)) return refuse("the update limit");
    limitUpdates = n;
    line = next();
    if (line.compare(0, 6, "maths ") != 0 || !mathsFingerprint::wellFormed(line.substr(6)))
        return refuse("the maths fingerprint");
    maths = line.substr(6);
    options.clear();
    // Looks at the line before taking it, as the number of options is not written anywhere; the
    // first other line must be the shards.
    while (at < lines.size() && lines[at].compare(0, 7, "option ") == 0) {
        line = next();
        size_t split = line.find('=', 7);
        // The first "=" splits, so "option a=b=c" is the option a with the choice "b=c". An empty
        // name is refused, an empty choice is not.
        if (split == std::string::npos || split == 7) return refuse("an option and its choice");
        options.emplace_back(line.substr(7, split - 7), line.substr(split + 1));
    }
    // No more shards than games, so each shard owns at least one game.
    if (!numberAfter(next(), "shards", 1, games, n)) return refuse("the number of shards");
    shards = static_cast<int>(n);
    if (!numberAfter(next(), "shard", 0, shards - 1, n)) return refuse("this shard's number");
    shard = static_cast<int>(n);
    // owns() relies on `shard` and `shards` read just above. For shard 1 of 3 with 10 games it
    // accepts 1, 4 and 7.
    if (!numberAfter(next(), "best game", 0, games - 1, n) || !owns(static_cast<int>(n)))
        return refuse("the best game of this shard");
    best = static_cast<int>(n);
    if (!numberAfter(next(), "worst game", 0, games - 1, n) || !owns(static_cast<int>(n)))
        return refuse("the worst game of this shard");
    worst = static_cast<int>(n);
    line = next();
    if (line.compare(0, 13, "missing games") != 0) return refuse("the missing games");
    missing.clear();
    // `from` stands on the space before each number: for "missing games 4 7" it is 13, then 15,
    // then the line's end.
    for (size_t from = 13; from < line.size();) {
        size_t end = line.find(' ', from + 1);
        if (end == std::string::npos) end = line.size();
        // Numbers must rise strictly, which keeps them in game order and rules out duplicates.
        if (line[from] != ' ' || !wholeNumber::read(line.substr(from + 1, end - from - 1), 0, games - 1, n) ||
            !owns(static_cast<int>(n)) || (!missing.empty() && n <= missing.back()))
            return refuse("the missing games");
        missing.push_back(static_cast<int>(n));
        from = end;
    }
    if (at < lines.size()) {
        // No line was taken here, so the count is moved to the first surplus line for the message.
        ++at;
        return refuse("the end");
    }
    return true;
}

bool labStudy::sameStudy(const labStudy& other, std::string& difference) const {
    std::vector<std::string> mine = studyLines(), theirs = other.studyLines();
    // Stops at the first line that differs. If one study has an extra option, that line is set
    // against the other's next one, such as "option a=b against shards 4".
    for (size_t i = 0; i < mine.size() || i < theirs.size(); ++i) {
        std::string a = i < mine.size() ? mine[i] : "no more", b = i < theirs.size() ? theirs[i] : "no more";
        if (a != b) {
            difference = a + " against " + b;
            return false;
        }
    }
    return true;
}

std::string labStudy::optionColumns(bool names) const {
    std::string out;
    // Each column brings its own leading comma, so the result is appended straight to a header or
    // row and is empty without options.
    for (const auto& option : options) out += "," + csvField(names ? option.first : option.second);
    return out;
}

std::string labStudy::gamesCsv(const std::vector<gameResult>& results) const {
    std::string out = gameResult::csvHeader() + optionColumns(true) + "\n";
    std::string choices = optionColumns(false);
    for (const gameResult& r : results) out += r.csvRow() + choices + "\n";
    return out;
}

bool labStudy::readGamesCsv(const std::string& text, std::vector<gameResult>& results, std::string& error) const {
    std::vector<std::string> lines = linesOf(text);
    std::string header = gameResult::csvHeader() + optionColumns(true);
    // The option names and their order must match too, so read the study before its games.
    if (lines.empty() || lines[0] != header) {
        error = "line 1 is not the header " + header;
        return false;
    }
    std::string choices = optionColumns(false);
    results.clear();
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        gameResult r;
        // The choices are the same in every row, so they are cut off as a known ending and their
        // quoted commas need no parsing. The size test comes first, as the subtraction would wrap
        // on a shorter line.
        bool fits = line.size() > choices.size() && line.compare(line.size() - choices.size(), choices.size(), choices) == 0 &&
                    r.parse(line.substr(0, line.size() - choices.size())) && r.bot == bot;
        if (!fits) {
            error = "line " + std::to_string(i + 1) + " is not a game of this study";
            return false;
        }
        results.push_back(r);
    }
    return true;
}
