// Made under $TMPDIR (else /tmp), removed with everything in it when the test ends.
#include "scratchFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

// Creates a uniquely named folder and makes it the process's current one, which the destructor
// undoes before deleting it.
scratchFolder::scratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/gamehost-startup-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + pattern);
    // Links are resolved so that paths built from the folder match what getcwd reports once inside
    // it.
    char* real = realpath(name.data(), nullptr);
    folder = real ? real : name.data();
    std::free(real);
    std::vector<char> here(4096);
    if (getcwd(here.data(), here.size())) startedIn = here.data();
    if (chdir(folder.c_str()) != 0) throw std::runtime_error("cannot enter " + folder);
}

scratchFolder::~scratchFolder() {
    // An empty startedIn means getcwd failed, so there is nowhere to return to.
    if (!startedIn.empty() && chdir(startedIn.c_str()) != 0) std::abort();
    std::string remove = "rm -rf '" + folder + "'";
    if (std::system(remove.c_str()) != 0) std::abort();
}

void scratchFolder::write(const std::string& name, const std::string& text) const {
    // Replaces an existing file's text; a subfolder in the name must already exist.
    std::ofstream out(*this / name, std::ios::binary);
    out << text;
}
