package catgame.host;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The phone as the runner plays it: whether a rewarded video is ready, how the next one ends, the partner's
 * switches, the storage folder, what the game asked, and the answers the hosts owe the game. The answers wait
 * here until the runner delivers them between frames, so a script sees them at a fixed point.
 */
public final class Phone {
    /** The kind the ads host sends with a rewarded video's events. */
    public static final int VIDEO_KIND = 3569;

    private static boolean videoReady = false;
    private static String nextEnd = "watched";
    private static final Map<String, Boolean> switches = new HashMap<>();
    private static String sdCardPath = null;
    private static final List<String> adsAsked = new ArrayList<>();
    private static final List<String> calls = new ArrayList<>();
    private static final List<Runnable> answers = new ArrayList<>();
    private static boolean loaded = false;

    private Phone() {}

    /** The game library, as the phone's host loads it, so the JVM binds the natives by their names. */
    public static synchronized void loadGame() {
        if (loaded) return;
        System.load(System.getProperty("catgame.gameLibrary"));
        loaded = true;
    }

    public static synchronized boolean videoReady() { return videoReady; }

    public static synchronized void setVideoReady(boolean ready) { videoReady = ready; }

    /** "watched", "skipped" or "failed"; used once, then videos are watched again. */
    public static synchronized void setNextEnd(String end) { nextEnd = end; }

    public static synchronized String takeNextEnd() {
        String end = nextEnd;
        nextEnd = "watched";
        return end;
    }

    public static synchronized void setSwitch(String name, boolean on) { switches.put(name, on); }

    public static synchronized boolean switchOn(String name) { return switches.getOrDefault(name, false); }

    public static synchronized void setSdCardPath(String path) { sdCardPath = path; }

    public static synchronized String sdCardPath() { return sdCardPath; }

    /** An ads request, "name(arg,...)" with the host's answer when there is one. */
    public static synchronized void askedAds(String text) { adsAsked.add(text); }

    /** Any other host call the game made. */
    public static synchronized void called(String text) { calls.add(text); }

    public static synchronized String[] takeAdsAsked() {
        String[] out = adsAsked.toArray(new String[0]);
        adsAsked.clear();
        return out;
    }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    /** An answer to give the game later, on a host thread. */
    public static synchronized void owe(Runnable answer) { answers.add(answer); }

    /** Gives every owed answer, each on a fresh host thread as the phone's own threads call in. */
    public static void deliver() {
        List<Runnable> due;
        synchronized (Phone.class) {
            if (answers.isEmpty()) return;
            due = new ArrayList<>(answers);
            answers.clear();
        }
        for (Runnable answer : due) onHostThread(answer);
    }

    public static void onHostThread(Runnable work) {
        Thread thread = new Thread(work, "HostThread");
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public static String text(String name, Object... args) {
        StringBuilder text = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) text.append(',');
            text.append(args[i]);
        }
        return text.append(')').toString();
    }
}
