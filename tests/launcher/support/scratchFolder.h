// A fresh folder for one test, made the current folder while the test runs: the launcher
// places the player's relative file names from where it was started.
#ifndef GAMEHOST_TEST_SCRATCHFOLDER_H
#define GAMEHOST_TEST_SCRATCHFOLDER_H

#include <string>

class scratchFolder {
public:
    scratchFolder();
    ~scratchFolder();
    scratchFolder(const scratchFolder&) = delete;
    scratchFolder& operator=(const scratchFolder&) = delete;

    // The folder, absolute, and a name in it.
    const std::string& path() const { return folder; }
    std::string operator/(const std::string& name) const { return folder + "/" + name; }
    // Writes `text` into `name` in the folder.
    void write(const std::string& name, const std::string& text) const;

private:
    std::string folder;
    std::string startedIn;
};

#endif
