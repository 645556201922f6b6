#pragma once
// The game's data for the browser's program, read from memory (web/DataFiles.cpp).

// Copies the bundle the page downloaded into the program's memory, where the C library's file
// calls find its files below /data. Called once, at the start of main, before anything reads.
void takePageData();
