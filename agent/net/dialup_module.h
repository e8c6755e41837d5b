/* The C interface of a dial-up module: a shared library that the agent loads at start-up by
 * the fixed name below, through the system's library search (LD_LIBRARY_PATH, ld.so.conf),
 * and that opens and closes a dial-up network connection. Either entry point may be absent.
 * Without the module the agent never dials. */
#ifndef PELLIVER_DIALUP_MODULE_H
#define PELLIVER_DIALUP_MODULE_H

#define PELLIVER_DIALUP_MODULE_NAME "libpelliver-dialup.so"
#define PELLIVER_DIAL_ENTRY "pelliver_dial"
#define PELLIVER_HANG_UP_ENTRY "pelliver_hang_up"

#ifdef __cplusplus
extern "C" {
#endif

/* Dials `phone_number` and logs in, returning when the connection is up or has failed: 0 when
 * connected, else a non-zero error code of the module's own. `*connection` is the handle the
 * module delivered on an earlier call, or null; the module leaves in it the handle of this
 * connection (also after a failure, when there is something to release). */
typedef int (*PelliverDialFunction)(const char* phone_number, const char* login_name,
                                    const char* password, void** connection);

/* Closes the connection a dial delivered and releases its handle. */
typedef void (*PelliverHangUpFunction)(void* connection);

#ifdef __cplusplus
}
#endif

#endif
