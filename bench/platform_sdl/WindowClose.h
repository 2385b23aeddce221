#pragma once
// Closes another process's window the way a window manager's close button does: a
// WM_DELETE_WINDOW message to the top-level window whose _NET_WM_PID is that process.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/types.h>

namespace bench {

/// False when there is no X display or no window of `pid` on it (yet).
inline bool CloseWindowOf(pid_t pid) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return false;
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", True);
    const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    const Atom del = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    bool sent = false;
    Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (pidAtom != None && XQueryTree(dpy, root, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !sent; ++i) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(dpy, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                   &format, &items, &after, &data) == Success &&
                data && items == 1 && format == 32 &&
                pid_t(*reinterpret_cast<unsigned long*>(data)) == pid) {
                XEvent e{};
                e.xclient.type = ClientMessage;
                e.xclient.window = children[i];
                e.xclient.message_type = protocols;
                e.xclient.format = 32;
                e.xclient.data.l[0] = long(del);
                e.xclient.data.l[1] = CurrentTime;
                XSendEvent(dpy, children[i], False, NoEventMask, &e);
                sent = true;
            }
            if (data) XFree(data);
        }
        if (children) XFree(children);
    }
    XFlush(dpy);
    XCloseDisplay(dpy);
    return sent;
}

}  // namespace bench
