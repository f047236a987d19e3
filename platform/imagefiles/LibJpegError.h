#pragma once

#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

// libjpeg's fatal errors as a longjmp back to the caller's setjmp(jump), with the
// reason kept in `message`; warnings are dropped. Between setjmp and the longjmp the
// caller keeps only trivially destructible state, so the jump skips no destructor.
struct LibJpegError
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];

    // The manager to put into the codec's `err` before its create call.
    jpeg_error_mgr* Install()
    {
        jpeg_std_error(&base);
        base.error_exit = OnError;
        base.emit_message = OnMessage;
        message[0] = 0;
        return &base;
    }

private:
    static void OnError(j_common_ptr info)
    {
        auto* self = reinterpret_cast<LibJpegError*>(info->err);
        (*info->err->format_message)(info, self->message);
        std::longjmp(self->jump, 1);
    }
    static void OnMessage(j_common_ptr, int) { }
};
