#pragma once

#include <QByteArray>
#include <QString>

// Files of the signed-in state (the secure store, its key, the preferences) are for the user
// alone: folders 0700 and files 0600 where the platform has such modes, written by replacing the
// file whole (temporary copy, then rename), so a kill leaves either the old or the new content.
namespace PrivateFiles {

// Creates the folder when needed and makes it owner-only. False when it cannot be created.
bool ensureFolder(const QString& folder);

// Replaces `path` with `bytes`, flushed to disk; the file is owner-only from its first byte on.
bool write(const QString& path, const QByteArray& bytes);

// Removes temporary copies of `path` that a kill in the middle of a write left behind (they may
// hold older secrets), and makes `path` itself owner-only when it exists.
void tidy(const QString& path);

}  // namespace PrivateFiles
