#pragma once
// How the C library's allocator is set up for this process, before any other thread exists.
void tuneAllocatorForStartup();
