/*
 * Clears the override bits in the calling thread's effective set and puts the saved set back on
 * destruction. The permitted set is left as it was, which is what lets the thread raise the bits
 * again.
 */
#include "Unprivileged.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace support {

namespace {

// The powers that let a process read, write or change a file regardless of its mode.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) |
                                (1u << CAP_FOWNER) | (1u << CAP_LINUX_IMMUTABLE);

bool getCaps(__user_cap_data_struct (&data)[2]) {
    // Pid 0 means the calling thread, so the guard must be destroyed on the thread that made it.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCaps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ObeyFilePermissions::ObeyFilePermissions() {
    __user_cap_data_struct data[2]{};
    if (!getCaps(data))
        return;
    saved_[0] = data[0].effective;
    saved_[1] = data[1].effective;
    if ((data[0].effective & kOverrides) == 0) {
        active_ = true; // an ordinary user already obeys them
        return;
    }
    // Version 3 splits the capabilities over two 32-bit words; all four override bits lie in the
    // first.
    data[0].effective &= ~kOverrides;
    if (!setCaps(data))
        return;
    dropped_ = true;
    active_ = true;
}

ObeyFilePermissions::~ObeyFilePermissions() {
    if (!dropped_)
        return;
    __user_cap_data_struct data[2]{};
    if (!getCaps(data))
        return;
    data[0].effective = saved_[0];
    data[1].effective = saved_[1];
    setCaps(data);
}

} // namespace support
