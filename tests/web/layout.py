"""Coarse comparison of two screens: each is averaged over a grid of cells, and a cell differs
when its mean colour is further apart than a tolerance. The same objects at the same relative
places give matching cells whatever the renderer's anti-aliasing, fonts' hinting or scale."""

from PIL import Image, ImageChops, ImageStat


def cells(image, grid):
    return image.convert("RGB").resize(grid, Image.Resampling.BOX)


def differing_cells(first, second, grid=(9, 16), tolerance=40):
    """The share (0 to 1) of the grid's cells whose mean colours differ by more than tolerance
    (the sum over red, green and blue, each 0 to 255)."""
    a = cells(first, grid)
    b = cells(second, grid)
    difference = ImageChops.difference(a, b)
    pixels = difference.load()
    differing = sum(1 for x in range(grid[0]) for y in range(grid[1]) if sum(pixels[x, y]) > tolerance)
    return differing / (grid[0] * grid[1])


def mean_colour(image):
    return tuple(round(v) for v in ImageStat.Stat(image.convert("RGB")).mean)
