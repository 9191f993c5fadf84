#pragma once
// Finding and loading files by the host. The stand-in never opens a file to load it: LoadFile
// records the path (host/standin/fileServices.h) and answers whether the file is there.

#include "host/values/filename.h"

// Looks for a file named name in dir and the folders below it (at most 16 levels, names in
// sorted order, links not followed); true with *found set to the first one's path, else
// false with *found untouched.
Bool GeSearchFile(const Filename& dir, const Filename& name, Filename* found);

// Loads a document or layout file: true when it is a regular file.
Bool LoadFile(const Filename& file);
