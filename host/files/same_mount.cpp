#include "host/files/same_mount.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace host {

namespace {

struct MountOf {
  bool known = false;
  unsigned long long mount_id = 0;  // 0 where the kernel does not tell it
  unsigned long long device = 0;
};

MountOf mount_of(int fd) {
  MountOf m;
#if defined(STATX_MNT_ID)
  struct statx st {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &st) != 0) return m;
  m.known = true;
  m.device = (static_cast<unsigned long long>(st.stx_dev_major) << 32) | st.stx_dev_minor;
  if ((st.stx_mask & STATX_MNT_ID) != 0) m.mount_id = st.stx_mnt_id + 1;
#else
  // A C library without statx (the page's): the device alone.
  struct stat st {};
  if (::fstat(fd, &st) != 0) return m;
  m.known = true;
  m.device = static_cast<unsigned long long>(st.st_dev);
#endif
  return m;
}

}  // namespace

bool same_mount(int a, int b) {
  const MountOf ma = mount_of(a);
  const MountOf mb = mount_of(b);
  if (!ma.known || !mb.known) return false;
  if (ma.mount_id != 0 && mb.mount_id != 0) return ma.mount_id == mb.mount_id;
  return ma.device == mb.device;
}

}  // namespace host
