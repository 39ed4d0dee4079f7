// The calling thread's last error, and system error numbers in its codes.
#include "platform/last_error.h"

#include <cerrno>

namespace {
// Each thread has its own copy, so a failure in one thread cannot overwrite the code another is
// about to read.
thread_local DWORD t_last_error = ERROR_SUCCESS;
}

DWORD GetLastError() { return t_last_error; }
void SetLastError(DWORD code) { t_last_error = code; }

// Takes the value as an argument, so callers must read errno before another call changes it. Some
// callers decide cases first: CreateDirectoryA turns ENOENT into ERROR_PATH_NOT_FOUND, and
// spawn_error handles EAGAIN, which here would end as ERROR_GEN_FAILURE.
DWORD tarvex::error_from_errno(int err) {
    switch (err) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
            return ERROR_ACCESS_DENIED;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        case EPIPE:
            return ERROR_BROKEN_PIPE;
        case ENAMETOOLONG:
            return ERROR_INVALID_NAME;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENOEXEC:
            return ERROR_BAD_FORMAT;
        case ETIMEDOUT:
            return ERROR_TIMEOUT;
        case ENOSPC:
            return ERROR_WRITE_FAULT;
        case EIO:
            return ERROR_GEN_FAILURE;
        default:
            return ERROR_GEN_FAILURE;
    }
}
