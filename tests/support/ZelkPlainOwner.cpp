/*
 * Forks a child to run a callback without root's power over file permissions and brings its bool
 * back as an exit code; what the work changes in memory stays in the child.
 */
#include "ZelkPlainOwner.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZelkTest {

bool runAsPlainOwner(const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (::geteuid() == 0) {
            __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct data[2] {};
            if (::syscall(SYS_capget, &header, data) != 0)
                ::_exit(3);
            // Capability n is bit n % 32 of word n / 32: CAP_FOWNER, 3, is bit 3 of data[0].
            for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
                data[capability / 32].effective &= ~(1u << (capability % 32));
                data[capability / 32].permitted &= ~(1u << (capability % 32));
            }
            if (::syscall(SYS_capset, &header, data) != 0)
                ::_exit(3);
        }
        // No exit handlers of the test process run in the child.
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    // A child ended by a signal counts as false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace ZelkTest
