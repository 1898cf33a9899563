package com.moxeta.library.ovik;

import catgame.host.Phone;

/** The partner SDK: its switches, as the script sets them; the rating entrance is the switch of its name. */
public class MXOvik {
    static { Phone.loadGame(); }

    public static final String RATING_SWITCH = "ratingentrance";

    private native void nativeInit();

    public void register() { Phone.onHostThread(this::nativeInit); }

    public boolean showRatingentrance() {
        boolean on = Phone.switchOn(RATING_SWITCH);
        Phone.called(Phone.text("showRatingentrance") + " -> " + on);
        return on;
    }
    public void showChannelMoreGames() { Phone.called(Phone.text("showChannelMoreGames")); }
    public void showUserCenter() { Phone.called(Phone.text("showUserCenter")); }
    public boolean getSwitchState(String name) { return Phone.switchOn(name); }
}
