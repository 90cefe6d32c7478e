/* A few X11 requests the checks need and xdotool lacks: asking a window to close the way a
 * window manager does (WM_DELETE_WINDOW), and reading a window's pixels.
 *
 *   x_helper close WINDOW        send the close request
 *   x_helper grab WINDOW FILE    write the window's pixels as a binary PPM
 *   x_helper pixel WINDOW X Y    print the pixel at (X, Y) as "R G B"
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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
