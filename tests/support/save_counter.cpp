#include "support/save_counter.h"

#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "settings/user_data_dir.h"

namespace cw::test {

SaveCounter::SaveCounter()
{
    inotify_fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const QByteArray folder = QFileInfo(SETTINGS_FILE()).absolutePath().toLocal8Bit();
    if (inotify_fd_ < 0 || inotify_add_watch(inotify_fd_, folder.constData(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0)
        throw std::runtime_error("cannot watch the settings folder");
}

SaveCounter::~SaveCounter()
{
    close(inotify_fd_);
}

int SaveCounter::count()
{
    const QByteArray name = QFileInfo(SETTINGS_FILE()).fileName().toLocal8Bit();
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = read(inotify_fd_, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            inotify_event event;
            std::memcpy(&event, buffer + offset, sizeof event);
            const char* event_name = buffer + offset + sizeof(inotify_event);
            if (event.len > 0 && name == event_name)
                ++saves_;
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
        }
    }
    return saves_;
}

void SaveCounter::reset()
{
    count();
    saves_ = 0;
}

}  // namespace cw::test
