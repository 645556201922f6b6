#pragma once
// Makes every component and asset type of the engine and the game known by name, so that
// scene data can create them. Safe to call more than once.
void registerWispTypes();
