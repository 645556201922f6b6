#pragma once
// Makes the theme kinds, the theme manager and the setters known by name, for scene data.
void registerThemeTypes();
