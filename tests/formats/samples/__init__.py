"""One module for each group of sample kinds; each has a KINDS table."""
