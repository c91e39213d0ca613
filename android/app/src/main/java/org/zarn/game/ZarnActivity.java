// Zarn's activity: SDL2's activity with the game's native libraries. Everything else (the GL ES surface,
// touch, the back button, pausing in the background) is SDL's Java side feeding the native game.
package org.zarn.game;

import org.libsdl.app.SDLActivity;

public class ZarnActivity extends SDLActivity {
    // Loaded in this order; the last one holds SDL_main (app/zarn/main.cpp).
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "zarn"};
    }
}
