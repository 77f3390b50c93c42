"""The data folder every content tool writes into: the one given on its
command line, else data/ beside tools/."""

import os
import sys


def data_folder():
    if len(sys.argv) > 1:
        return sys.argv[1]
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
