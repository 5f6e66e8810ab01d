/* Faults for the score file of the real program, loaded with LD_PRELOAD.
 * MINIBANA_FAULT names faults, separated by commas:
 *   rename-fails   the replacing rename fails (EIO)
 *   rename-crash   the process is killed at the replacing rename, as a crash
 *                  or a power cut between writing and replacing would stop it
 *   fsync-fails    flushing the new file to disk fails (EIO)
 *   write-enospc   every write to a file (not to the standard streams)
 *                  fails with a full disk (ENOSPC) after its first byte
 *   dir-readonly   no new file can be made (EACCES), as in a directory the
 *                  player may not write to; existing files open as usual
 * Anything else, or no MINIBANA_FAULT, changes nothing. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int Fault(const char* name) {
  const char* f = getenv("MINIBANA_FAULT");
  const size_t n = strlen(name);
  while (f && *f) {
    const char* end = strchr(f, ',');
    const size_t len = end ? (size_t)(end - f) : strlen(f);
    if (len == n && strncmp(f, name, n) == 0) return 1;
    f = end ? end + 1 : NULL;
  }
  return 0;
}

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list ap;
    va_start(ap, flags);
    mode = va_arg(ap, mode_t);
    va_end(ap);
  }
  if (Fault("dir-readonly") && (flags & O_CREAT) && (flags & O_EXCL)) {
    errno = EACCES;
    return -1;
  }
  int (*real)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
  return real(path, flags, mode);
}

int rename(const char* from, const char* to) {
  if (Fault("rename-fails")) {
    errno = EIO;
    return -1;
  }
  if (Fault("rename-crash")) kill(getpid(), SIGKILL);
  int (*real)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  return real(from, to);
}

int fsync(int fd) {
  if (Fault("fsync-fails")) {
    errno = EIO;
    return -1;
  }
  int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  return real(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
  ssize_t (*real)(int, const void*, size_t) = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  struct stat st;
  if (fd > 2 && Fault("write-enospc") && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    /* The disk fills up: one byte still goes, then no more. */
    if (st.st_size == 0 && size > 0) return real(fd, data, 1);
    errno = ENOSPC;
    return -1;
  }
  return real(fd, data, size);
}
