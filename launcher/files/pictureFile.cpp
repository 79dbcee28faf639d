// Saves a picture in the format its file name asks for: .png through loadpng, .bmp, .pcx
// and .tga through Allegro; anything else is refused with a reason.
#include "pictureFile.h"

#include <loadpng.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "atomicFile.h"
#include "outputPath.h"
#include "pathTools.h"

namespace {

// Allegro says EFAULT ("Bad address") for any write of a picture that failed, whatever the
// kernel said: the real cause is asked of the file again. A byte more is written where the
// writing stopped, into a regular file (ours, removed after) or a character device (which
// failed already); a folder without free space says so too. 0 when nothing tells.
int failedWriteCause(const std::string& written) {
    struct stat info = {};
    if (stat(written.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
        int fd = ::open(written.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            int cause = ::write(fd, "", 1) < 0 ? errno : 0;
            ::close(fd);
            if (cause && cause != EAGAIN) return cause;
        }
    }
    struct statvfs space = {};
    if (statvfs(pathTools::parentOf(written).c_str(), &space) == 0 && space.f_bavail == 0) return ENOSPC;
    return 0;
}

}  // namespace

std::string pictureFile::extensionOf(const std::string& path) {
    std::string name = pathTools::lastPart(path);
    std::string::size_type dot = name.find_last_of('.');
    // A leading dot names a hidden file; it is not an extension.
    if (dot == std::string::npos || dot == 0) return std::string();
    std::string extension = name.substr(dot);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool pictureFile::supported(const std::string& path, std::string& error) {
    std::string extension = extensionOf(path);
    if (extension == ".png" || extension == ".bmp" || extension == ".pcx" || extension == ".tga") return true;
    error = "cannot save a picture as '" + path + "': the name must end in .png, .bmp, .pcx or .tga";
    return false;
}

bool pictureFile::save(const std::string& path, BITMAP* picture, std::string& error) {
    if (!supported(path, error)) return false;
    if (!picture) {
        error = "there is no picture to save as " + path;
        return false;
    }
    // A link is followed to the file it names, and a device written in place: neither is
    // replaced by a file of our own.
    std::string target;
    outputPath::way how = outputPath::plan(path, target, error);
    if (how == outputPath::way::refused) return false;
    std::string extension = extensionOf(path);
    bool png = extension == ".png";
    // loadpng writes a 32-bit picture with its alpha bytes, which Allegro's colours leave at
    // zero: the file would be all transparent. A 24-bit copy has no alpha to get wrong.
    BITMAP* opaque = picture;
    if (png && bitmap_color_depth(picture) == 32) {
        opaque = create_bitmap_ex(24, picture->w, picture->h);
        if (!opaque) {
            error = "out of memory while saving " + path;
            return false;
        }
        blit(picture, opaque, 0, 0, 0, 0, picture->w, picture->h);
    }
    PALETTE palette;
    get_palette(palette);
    // Allegro writes by name: into the device itself, or into the temporary file that
    // atomicFile made under a name of its own and renames into place once it is whole.
    int writeCause = 0;
    auto saveAs = [&](const std::string& name) {
        // By the format the player's name asks for: the temporary name's ending is no format.
        errno = 0;
        int failed = png                    ? save_png(name.c_str(), opaque, palette)
                     : extension == ".bmp" ? save_bmp(name.c_str(), picture, palette)
                     : extension == ".pcx" ? save_pcx(name.c_str(), picture, palette)
                                           : save_tga(name.c_str(), picture, palette);
        if (failed == 0) return true;
        int why = errno;
        if (why == EFAULT || why == 0) why = failedWriteCause(name);
        writeCause = why;
        errno = why ? why : EIO;
        return false;
    };
    bool saved = false;
    int cause = 0;
    if (how == outputPath::way::inPlace) {
        saved = saveAs(target);
        cause = writeCause;
    } else {
        atomicFile::way shot;
        // Any tool gives a new picture the mode 0666 less the umask.
        shot.newMode = 0666;
        std::string why;
        saved = atomicFile::replace(target, [&](int, const std::string& temporary) { return saveAs(temporary); }, why,
                                    shot);
        cause = writeCause ? writeCause : errno;
    }
    if (opaque != picture) destroy_bitmap(opaque);
    if (saved) return true;
    error = "cannot save the picture " + path + (cause ? std::string(": ") + std::strerror(cause) : std::string());
    return false;
}
