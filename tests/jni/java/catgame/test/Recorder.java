package catgame.test;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/** What the hosts received, on which thread, and what they answer. */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();
    private static boolean loaded = false;

    private Recorder() {}

    /** The game library, as the phone's host loads it, so the JVM binds the natives by their names. */
    public static synchronized void loadGame() {
        if (loaded) return;
        System.load(System.getProperty("catgame.gameLibrary"));
        loaded = true;
    }

    public static synchronized void clear() {
        calls.clear();
        threads.clear();
        answers.clear();
        throwing.clear();
    }

    public static synchronized String[] calls() { return calls.toArray(new String[0]); }

    public static synchronized String[] threads() { return threads.toArray(new String[0]); }

    public static synchronized void answer(String method, String value) { answers.put(method, value); }

    public static synchronized void throwIn(String method) { throwing.add(method); }

    /** Records name(arg,arg...) and throws when the test asked this method to fail. */
    public static void call(String name, Object... args) {
        StringBuilder text = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) text.append(',');
            text.append(args[i]);
        }
        text.append(')');
        boolean fail;
        synchronized (Recorder.class) {
            calls.add(text.toString());
            threads.add(Thread.currentThread().getName());
            fail = throwing.contains(name);
        }
        if (fail) throw new IllegalStateException("host refuses " + name);
    }

    public static synchronized boolean answerBoolean(String method) { return "true".equals(answers.get(method)); }

    public static synchronized int answerInt(String method) {
        String value = answers.get(method);
        return value == null ? 0 : Integer.parseInt(value);
    }

    public static synchronized float answerFloat(String method) {
        String value = answers.get(method);
        return value == null ? 0f : Float.parseFloat(value);
    }

    /** Unset answers read as null, as a host that has nothing to say. */
    public static synchronized String answerString(String method) { return answers.get(method); }

    /** Runs the work on a fresh host thread and waits for it, as the host's own threads call in. */
    public static void onHostThread(Runnable work) {
        Thread thread = new Thread(work, "HostThread");
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
