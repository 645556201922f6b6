#pragma once
// Makes the shared kinds known by name, so that scene data can create and bind them.
void registerSharedKinds();
