package catgame.test;

/** A host that lacks most methods: only the first two of the ads host and the first of analytics. */
public class IncompleteHost {
    public void preloadAllAds() { Recorder.call("preloadAllAds"); }
    public void showBannerAds(String placement) { Recorder.call("showBannerAds", placement); }
    public void sendEvent(String name, String value, String extra) { Recorder.call("sendEvent", name, value, extra); }
}
