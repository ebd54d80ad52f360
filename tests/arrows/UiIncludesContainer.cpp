// Must not compile: the UI layer lies below the web container.
#include <container/WebView.h>
