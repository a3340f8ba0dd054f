// Keeps the program library well-formed while its folders are still filling up.
namespace tavrel { int programLibraryAnchor = 0; }
