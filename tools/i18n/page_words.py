"""The page's own words (hosts/web/site), in the order the page's words file lists them: the
key each script looks a word up by, and its English."""
PAGE = (
    ('title', 'Beauty Salon'),
    ('description', 'A beauty salon for children: spa, makeup and dress-up, all by touch.'),
    ('canvas', 'Beauty Salon: the game, played by touch'),
    ('loading', 'Loading…'),
    ('ready', 'Ready!'),
    ('goodbye', 'Bye bye! See you soon.'),
    ('playAgain', 'Play again'),
    ('tryAgain', 'Try again'),
    ('webgl1', 'This browser cannot draw the game: its graphics (WebGL) are switched off or '
               'missing.'),
    ('webgl2', 'Please try another browser, or turn on hardware acceleration in this one.'),
    ('wasm1', 'This browser is too old for the game (it has no WebAssembly).'),
    ('wasm2', 'Please update it, or try another browser.'),
    ('network1', 'The game could not be downloaded.'),
    ('network2', 'Please check the internet connection, then try again.'),
    ('crash1', 'Oops, the game stopped.'),
    ('crash2', 'Please try again.'),
    ('storage', 'This browser keeps nothing for this page (a private window?), so the game will '
                'not remember its pictures next time. It plays on all the same.'),
)
# The store's words: the web manifest, the desktop entry and the AppStream summary.
STORE = (
    ('name', 'Beauty Salon'),
    ('summary', 'Spa, makeup and dress-up for young children'),
    ('comment', 'Look after a girl in the spa, make her up and dress her'),
    ('genericName', 'Beauty salon game'),
    ('manifestDescription', 'A beauty salon for children: spa, makeup and dress-up, all by touch.'),
)
WORDS = [english for _, english in PAGE + STORE]
