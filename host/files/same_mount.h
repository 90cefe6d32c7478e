#pragma once
// Whether two open files lie on the same mount: a folder that another file system (or a bind
// mount of the same one) covers is a mount point, and a walk of a tree stops at it.

namespace host {

// Whether the files open as a and b are on the same mount: the same mount id where the kernel
// tells it (statx), else the same device.
bool same_mount(int a, int b);

}  // namespace host
