#pragma once
// Qt warns "XDG_RUNTIME_DIR not set" on every start of a program that has no
// per-user runtime folder (a build run under sudo, in a container, over ssh),
// and then uses <temp>/runtime-<user> anyway. The build's own Qt tools (the
// picture generators, the test programs the build lists) call this before
// their application object, so that they name that same folder themselves
// and the build prints nothing. Header-only: the generators do not link the
// platform library.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {

inline void UsePrivateRuntimeDir() {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set && *set) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = tmp && *tmp ? tmp : "/tmp";
  const passwd* user = getpwuid(getuid());
  dir += "/runtime-" + (user ? std::string(user->pw_name) : std::to_string(getuid()));
  // Qt accepts the folder only when it is ours and private.
  if (mkdir(dir.c_str(), 0700) != 0) {
    struct stat st{};
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return;
    chmod(dir.c_str(), 0700);
  }
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

}  // namespace platform
