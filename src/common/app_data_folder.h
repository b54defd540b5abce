#pragma once

#include <QString>

#include <functional>
#include <sys/types.h>

// The per-user folder below which the program keeps its files ("~/.local/share/TovrelUI" on
// most systems). Empty when there is no usable home: then nothing is written (it is never put at
// the root of the file system, nor into a folder that belongs to another user). It is not
// created here.
QString AppDataFolder();

// The same from what the environment and the user database say: XDG_DATA_HOME, HOME and the
// home folder of the user's entry. ownerOf gives the owner of the nearest existing folder on the
// way to a path, or -1 when none can be read.
struct DataFolderSources {
    QString xdgDataHome;
    QString home;
    QString passwordHome;
    uid_t user = 0;
    std::function<qint64(const QString &path)> ownerOf;
};
QString DataFolderFrom(const DataFolderSources &sources);
