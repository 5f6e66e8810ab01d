//# allFunctionsCalledOnLoad
// (The line above, first in minibana.js: nearly all of the module's
// JavaScript runs before the first frame, so Chromium may compile it whole
// on the thread that streams the script in, rather than function by
// function on the page's own thread as each is first called.)
