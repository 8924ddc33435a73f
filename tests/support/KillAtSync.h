#pragma once
// Kills the process with SIGKILL when SQLite asks for its Nth sync, as a crash or a kill -9
// landing there would: every byte written before it is in the file, nothing after. Install it
// once in a forked child, before the store opens; arm(n) starts counting.
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>

namespace zf::prefs_test::kill_at_sync {

// The default VFS has a method table per kind of file; each gets its copy with our sync.
struct Methods {
  const sqlite3_io_methods* real = nullptr;
  sqlite3_io_methods ours{};
};

struct State {
  sqlite3_vfs vfs{};
  Methods methods[8];
  int left = 0;  // syncs until the kill; 0: not armed
  int seen = 0;  // syncs since the last arm()
};

inline State& state() {
  static State s;
  return s;
}

inline int sync(sqlite3_file* file, int flags) {
  State& s = state();
  ++s.seen;
  if (s.left > 0 && --s.left == 0) raise(SIGKILL);
  for (const Methods& m : s.methods)
    if (file->pMethods == &m.ours) return m.real->xSync(file, flags);
  std::abort();
}

inline int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                int* outFlags) {
  State& s = state();
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  const int rc = real->xOpen(real, name, file, flags, outFlags);
  if (rc != SQLITE_OK || !file->pMethods) return rc;
  for (Methods& m : s.methods) {
    if (!m.real) {
      m.real = file->pMethods;
      m.ours = *m.real;
      m.ours.xSync = sync;
    }
    if (m.real == file->pMethods) {
      file->pMethods = &m.ours;
      return rc;
    }
  }
  std::abort();  // more kinds of file than expected: one would escape the count
}

// Makes the counting VFS the default one. Only the open call differs from the real VFS.
inline void install() {
  State& s = state();
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  s.vfs = *real;
  s.vfs.zName = "kill-at-sync";
  s.vfs.pAppData = real;
  s.vfs.xOpen = open;
  sqlite3_vfs_register(&s.vfs, 1);
}

// Kills at the nth sync from now (n >= 1); 0 only counts.
inline void arm(int n) {
  state().left = n;
  state().seen = 0;
}

inline int syncsSeen() {
  return state().seen;
}

}  // namespace zf::prefs_test::kill_at_sync
