// Writes the version by hand: the check must refuse it. Version 3.45 and
// 13.4 are other numbers and pass.
const char *about = "Version 3.4";
