// A library without the app's entry point.
extern "C" __declspec(dllexport) int pimlet_not_the_entry_point() {
  return 0;
}
