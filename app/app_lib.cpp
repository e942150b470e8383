// The application library's own translation unit: the library's units live in its folders.
