/* A few X11 requests the checks need and xdotool lacks: asking a window to close the way a
 * window manager does (WM_DELETE_WINDOW), reading a window's pixels, and timing key presses
 * to the pixels they change.
 *
 *   x_helper close WINDOW        send the close request
 *   x_helper grab WINDOW FILE    write the window's pixels as a binary PPM
 *   x_helper pixel WINDOW X Y    print the pixel at (X, Y) as "R G B"
 *   x_helper presses WINDOW X Y W H N
 *                                N times: press and release the key A through the XTest
 *                                extension and print the microseconds from the press until
 *                                the pixels of the rectangle (X, Y, W, H) changed
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* From libXtst, declared here so that only its run-time library is needed. */
extern int XTestFakeKeyEvent(Display* display, unsigned int keycode, Bool is_press,
                             unsigned long delay);

static int x_error = 0;
static int note_error(Display* d, XErrorEvent* e) {
  (void)d;
  x_error = e->error_code;
  return 0;
}

static int send_close(Display* d, Window w) {
  XEvent ev;
  memset(&ev, 0, sizeof ev);
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  ev.xclient.data.l[1] = CurrentTime;
  XSetErrorHandler(note_error);
  Status sent = XSendEvent(d, w, False, NoEventMask, &ev);
  XSync(d, False);
  if (!sent || x_error != 0) {
    fprintf(stderr, "x_helper: the close request failed (error %d)\n", x_error);
    return 1;
  }
  return 0;
}

static double now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

static int same_image(XImage* a, XImage* b) {
  return memcmp(a->data, b->data, (size_t)a->bytes_per_line * (size_t)a->height) == 0;
}

static int time_presses(Display* d, Window w, int x, int y, int width, int height, int count) {
  const KeyCode key = XKeysymToKeycode(d, XK_a);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  for (int n = 0; n < count; ++n) {
    XImage* before = XGetImage(d, w, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (before == NULL) return 1;
    const double start = now_us();
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XFlush(d);
    double changed = -1;
    while (now_us() - start < 2e6) {
      XImage* now = XGetImage(d, w, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
      if (now == NULL) return 1;
      const int same = same_image(before, now);
      XDestroyImage(now);
      if (!same) {
        changed = now_us() - start;
        break;
      }
    }
    XDestroyImage(before);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
    XSync(d, False);
    if (changed < 0) {
      fprintf(stderr, "x_helper: press %d changed nothing\n", n + 1);
      return 1;
    }
    printf("%.1f\n", changed);
    fflush(stdout);
    /* Lets the window settle before the next press. */
    struct timespec pause = {0, 60 * 1000 * 1000};
    nanosleep(&pause, NULL);
  }
  return 0;
}

static void rgb_at(XImage* img, int x, int y, unsigned* r, unsigned* g, unsigned* b) {
  unsigned long p = XGetPixel(img, x, y);
  *r = (unsigned)((p & img->red_mask) >> 16);
  *g = (unsigned)((p & img->green_mask) >> 8);
  *b = (unsigned)(p & img->blue_mask);
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: x_helper close|grab|pixel WINDOW ...\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) {
    fprintf(stderr, "x_helper: no display\n");
    return 1;
  }
  Window w = (Window)strtoul(argv[2], NULL, 0);
  if (strcmp(argv[1], "close") == 0) return send_close(d, w);
  if (strcmp(argv[1], "presses") == 0 && argc == 8) {
    return time_presses(d, w, atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]),
                        atoi(argv[7]));
  }
  XWindowAttributes attr;
  if (!XGetWindowAttributes(d, w, &attr)) return 1;
  XImage* img = XGetImage(d, w, 0, 0, (unsigned)attr.width, (unsigned)attr.height, AllPlanes,
                          ZPixmap);
  if (img == NULL) return 1;
  unsigned r, g, b;
  if (strcmp(argv[1], "pixel") == 0 && argc == 5) {
    rgb_at(img, atoi(argv[3]), atoi(argv[4]), &r, &g, &b);
    printf("%u %u %u\n", r, g, b);
    return 0;
  }
  if (strcmp(argv[1], "grab") == 0 && argc == 4) {
    FILE* f = fopen(argv[3], "wb");
    if (f == NULL) return 1;
    fprintf(f, "P6\n%d %d\n255\n", attr.width, attr.height);
    for (int y = 0; y < attr.height; ++y) {
      for (int x = 0; x < attr.width; ++x) {
        rgb_at(img, x, y, &r, &g, &b);
        fputc((int)r, f);
        fputc((int)g, f);
        fputc((int)b, f);
      }
    }
    fclose(f);
    return 0;
  }
  fprintf(stderr, "x_helper: unknown request %s\n", argv[1]);
  return 2;
}
