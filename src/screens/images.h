#pragma once
// The ten stored pictures, generated at build time from the art sources in art/.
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
extern const ScreenImage IMAGE_FAREWELL;

// All ten, in the order of the encoder's catalogue.
inline const ScreenImage* const STORED_IMAGES[] = {
    &IMAGE_MAIN_MENU, &IMAGE_INSTRUCTIONS_1, &IMAGE_INSTRUCTIONS_2, &IMAGE_INFO_1, &IMAGE_INFO_2,
    &IMAGE_INFO_3,    &IMAGE_INFO_4,         &IMAGE_INFO_5,         &IMAGE_INFO_6, &IMAGE_FAREWELL,
};

}  // namespace quorx
