"""Wine for the Windows edition's tests and measurements. Every Windows program runs through
scripts/wine-run, the one place that sets Wine's environment (quiet, no Mono or Gecko
prompts, no menu entries on the host, the Chinese fonts in a new prefix); a test only picks
its prefix."""
import os
import subprocess

WINE_RUN = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                         "scripts", "wine-run"))


def wine_env(prefix):
    """The environment for a test's own prefix, made on its first use."""
    return dict(os.environ, WINEPREFIX=prefix)


def wine(*args):
    """The command line that runs a Windows program (or Wine's own: regedit, reg, explorer)."""
    return [WINE_RUN, *args]


def init_prefix(env):
    subprocess.run(wine("--init"), env=env, capture_output=True, check=True)


def stop_wine(env):
    """Ends every program of the prefix and its server."""
    subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
