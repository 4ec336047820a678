#include "services/session/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringView>
#include <QSaveFile>

#include <algorithm>

#if !defined(Q_OS_WIN)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace {
// Our own temporary copies are "<name>.tmp-XXXXXX"; copies of an atomic writer used by older
// builds are "<name>.XXXXXX" (six letters or digits) or "<name>.tmp".
bool isTemporaryOf(const QString& candidate, const QString& name)
{
    if (!candidate.startsWith(name + QLatin1Char('.')))
        return false;
    // The suffixes the temporary copies take: "tmp", "tmp-" and six letters or digits, or six
    // letters or digits. Matched by hand: the store's first job runs at start-up, and a regular
    // expression would load and compile the expression engine for it.
    const auto sixAlphanumerics = [](QStringView text) {
        return text.size() == 6 && std::all_of(text.begin(), text.end(), [](QChar c) {
                   return c.unicode() < 128 && c.isLetterOrNumber();
               });
    };
    const QStringView suffix = QStringView(candidate).mid(name.size() + 1);
    if (suffix.startsWith(QLatin1String("tmp")))
        return suffix.size() == 3 || (suffix.at(3) == QLatin1Char('-') && sixAlphanumerics(suffix.mid(4)))
            || sixAlphanumerics(suffix);
    return sixAlphanumerics(suffix);
}
}  // namespace

namespace PrivateFiles {

bool ensureFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
#if !defined(Q_OS_WIN)
    ::chmod(QFile::encodeName(folder).constData(), 0700);
#endif
    return true;
}

bool write(const QString& path, const QByteArray& bytes)
{
    if (!ensureFolder(QFileInfo(path).absolutePath()))
        return false;
#if defined(Q_OS_WIN)
    // The per-user profile folder is the user's alone by its access list.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
#else
    QByteArray temp = QFile::encodeName(path) + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // created 0600
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    const bool ok = done == bytes.size() && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
#endif
}

void tidy(const QString& path)
{
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        return;
    const QString name = info.fileName();
    // No name filter: a wildcard is compiled into a regular expression; isTemporaryOf decides.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (isTemporaryOf(entry, name))
            QFile::remove(folder.filePath(entry));
    }
#if !defined(Q_OS_WIN)
    ::chmod(QFile::encodeName(folder.absolutePath()).constData(), 0700);
    if (info.exists())
        ::chmod(QFile::encodeName(path).constData(), 0600);
#endif
}

}  // namespace PrivateFiles
