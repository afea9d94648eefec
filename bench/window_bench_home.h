#pragma once

#include <QTemporaryDir>

namespace cw::bench {

// What a benchmark of the real window needs before its application object: HOME and APPDATA
// in a fresh temporary folder (the window reads and writes settings, which stay out of the
// real user's folder and go with this object), the offscreen platform unless
// QT_QPA_PLATFORM names another, the shipped game data loaded and the data folder made.
class WindowBenchHome {
public:
    WindowBenchHome();
    // False, after saying why on standard error, when the folder could not be made.
    bool ready() const { return ready_; }
    QString file_path(const QString& name) const { return home_.filePath(name); }

private:
    QTemporaryDir home_;
    bool ready_ = false;
};

}  // namespace cw::bench
