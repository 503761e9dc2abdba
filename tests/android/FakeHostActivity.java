// A stand-in for the phone's host activity: it records the calls the game makes, answers a rewarded
// video as the host would (through the native sendMessage), and has one method that fails.
public class FakeHostActivity {
  private static final StringBuilder calls = new StringBuilder();

  public static native void sendMessage(String object, String method, String value);

  public static String calls() { return calls.toString(); }

  public void ShowOPPO() { calls.append("ShowOPPO();"); }

  public void SetEmail(String object, String method, String value) {
    calls.append("SetEmail(" + object + "," + method + "," + value + ");");
  }

  public void ShowVideo(String object, String method, String value) {
    calls.append("ShowVideo(" + object + "," + method + "," + value + ");");
    sendMessage(object, method, "watched");
  }

  public void CleanPackageData() { throw new IllegalStateException("no account here"); }
}
