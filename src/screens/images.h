#pragma once
// The stored pictures, generated at build time from the art sources in art/. Information page 6
// comes in three: the terminal's (IMAGE_INFO_6), the window's and the browser page's.
#include "screens/screen_image.h"

namespace quorx {

extern const ScreenImage IMAGE_MAIN_MENU;
extern const ScreenImage IMAGE_INSTRUCTIONS_1;
extern const ScreenImage IMAGE_INSTRUCTIONS_2;
extern const ScreenImage IMAGE_INFO_1;
extern const ScreenImage IMAGE_INFO_2;
extern const ScreenImage IMAGE_INFO_3;
extern const ScreenImage IMAGE_INFO_4;
extern const ScreenImage IMAGE_INFO_5;
extern const ScreenImage IMAGE_INFO_6;
extern const ScreenImage IMAGE_INFO_6_WINDOW;
extern const ScreenImage IMAGE_INFO_6_PAGE;
extern const ScreenImage IMAGE_FAREWELL;

// All of them, in the order of the encoder's catalogue.
inline const ScreenImage* const STORED_IMAGES[] = {
    &IMAGE_MAIN_MENU, &IMAGE_INSTRUCTIONS_1, &IMAGE_INSTRUCTIONS_2, &IMAGE_INFO_1,
    &IMAGE_INFO_2,    &IMAGE_INFO_3,         &IMAGE_INFO_4,         &IMAGE_INFO_5,
    &IMAGE_INFO_6,    &IMAGE_INFO_6_WINDOW,  &IMAGE_INFO_6_PAGE,    &IMAGE_FAREWELL,
};

}  // namespace quorx
