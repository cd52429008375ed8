// Included first in every C++ file of the Windows build: the few POSIX file names that MinGW's C
// library lacks, each mapped to its Windows counterpart.
#pragma once

#if defined(_WIN32) && defined(__cplusplus)
#include <fcntl.h>
#include <io.h>

// Descriptors not inherited by child processes.
#ifndef O_CLOEXEC
#define O_CLOEXEC _O_NOINHERIT
#endif
// Windows has no named pipes in its file system folders, so an open never blocks on one.
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
// open() refuses folders on Windows: code that syncs a folder's entries finds none to sync, which is
// right, since renames and deletions there are made durable by the file system itself.
#ifndef O_DIRECTORY
#define O_DIRECTORY 0
#endif
inline int fsync(int fd) { return _commit(fd); }
#endif
