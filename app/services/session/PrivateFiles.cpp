#include "services/session/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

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
    static const QRegularExpression suffix(QStringLiteral("^(tmp(-[A-Za-z0-9]{6})?|[A-Za-z0-9]{6})$"));
    return suffix.match(candidate.mid(name.size() + 1)).hasMatch();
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
    const QStringList entries = folder.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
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
