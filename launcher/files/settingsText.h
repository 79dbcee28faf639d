// The text of a settings file in the form of Allegro's config files, line by line: [section]
// headers, NAME = VALUE entries, comments, and lines that do not read, each kept as it was
// written so that the file goes back to the disk unchanged but for the values put into it.
#ifndef GAMEHOST_SETTINGSTEXT_H
#define GAMEHOST_SETTINGSTEXT_H

#include <string>
#include <vector>

class settingsText {
public:
    // One line of the file, as it was and as it reads.
    struct line {
        enum class kind { blank, comment, section, entry, unreadable };
        kind type = kind::blank;
        std::string raw;      // the text, without its line break
        std::string ending;   // the line break it was read with; empty: the file's own
        std::string section;  // the header's name, or the section an entry is in
        std::string key, value;
    };
    enum class outcome { read, missing, someLines, whole };

    // `topSection` is the one section put() opens at the top of the file rather than at its
    // end, where whoever opens the file sees what it is; the lines above the file's first
    // [section] header are in it too, so that a file that leaves its header out reads the
    // same before a save as after one, which adds the header.
    explicit settingsText(const std::string& topSection = std::string()) : topSection(topSection) {}

    // Reads `path` in place of what was here. `someLines`: the lines that read are here, and
    // `problem` says which did not ("line 3 is not NAME = VALUE (and 1 more line)"); `whole`:
    // nothing is, and `problem` says why, of the file ("is a folder, not a file").
    outcome read(const std::string& path, std::string& problem);

    // The file as it goes back to the disk: every line, with the byte-order mark and each
    // line with the line break it was read with (a new line with the file's first one).
    std::string text() const;

    // The entry `key` of `section` (both matched in any case); null if none reads.
    const line* find(const std::string& section, const std::string& key) const;
    // Whether a line that does not read still names `key` in `section`.
    bool hasUnreadable(const std::string& section, const std::string& key) const;
    // Puts `value` under `key` in `section`: the first line that reads gets it (or goes, for
    // an empty value); else a new line goes at the end of the section, or a new section at
    // the end of the file (the top section at its top). Lines that do not read stay. True
    // when the text changed.
    bool put(const std::string& section, const std::string& key, const std::string& value);
    // Adds `key` = `value` as the first line of `section`, unless the section holds `key`.
    void putFirst(const std::string& section, const std::string& key, const std::string& value);

    // Names and captions match without regard to case.
    static bool sameName(const std::string& a, const std::string& b);
    // `text` without the spaces, tabs and carriage returns at either end.
    static std::string trimmed(const std::string& text);

    std::vector<line> lines;
    bool byteOrderMark = false;
    std::string lineBreak = "\n";  // the file's first, for lines that are new

private:
    static line readLine(const std::string& raw, const std::string& section, bool sectionReadable,
                         std::string& problem);

    std::string topSection;
};

#endif
