/* The floor the window host is measured against: the least an SDL2 program does to show a
 * window of the same size (1280 x 960, the magazine at scale 2 on a 1920 x 1080 desktop),
 * drawn through the window surface, then asleep in SDL_WaitEvent until it is closed. With
 * "--first-frame" it prints "first-frame <ns>" (CLOCK_MONOTONIC) once the picture is shown.
 * Each key press does what the window host does for a key's echo of 16 picture rows: it
 * fills the window's 32 rows from y = 400 (the picture's rows 200-215 at scale 2) with the
 * other of two colours and sends only that band, with SDL_UpdateWindowSurfaceRects. */
#include <SDL.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

int main(int argc, char** argv) {
  int report = argc > 1 && strcmp(argv[1], "--first-frame") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 960, SDL_WINDOW_RESIZABLE);
  if (window == NULL) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == NULL) return 1;
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 0, 170));
  SDL_UpdateWindowSurface(window);
  if (report) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(stderr, "first-frame %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fflush(stderr);
  }
  const SDL_Rect band = {0, 400, 1280, 32};
  SDL_Event event;
  int pressed = 0;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      surface = SDL_GetWindowSurface(window);
      if (surface == NULL) return 1;
      SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 0, 170));
      SDL_UpdateWindowSurface(window);
    }
    if (event.type != SDL_KEYDOWN) continue;
    ++pressed;
    SDL_FillRect(surface, &band,
                 pressed % 2 ? SDL_MapRGB(surface->format, 255, 255, 85)
                             : SDL_MapRGB(surface->format, 170, 0, 0));
    SDL_UpdateWindowSurfaceRects(window, &band, 1);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
